-- Run by check-real-hosts.sh through ardour7-lua (Ardour's headless Lua
-- session). FMT is LV2, VST3 or VST2. Inserts Mirelund into a new session,
-- prints what Ardour shows (values, toggles, latency), sets Preamp to 0.75,
-- saves, reopens and prints again.

local fmt = os.getenv ("FMT")
local dir = os.getenv ("SESSION_DIR")
local types = { LV2 = ARDOUR.PluginType.LV2, VST3 = ARDOUR.PluginType.VST3, VST2 = ARDOUR.PluginType.LXVST }
local ids = { LV2 = os.getenv ("LV2_URI"), VST3 = "Mirelund", VST2 = "Mirelund" }
local preamp = { LV2 = os.getenv ("LV2_URI") .. ":p0", VST3 = "Preamp", VST2 = "Preamp" }

local function controls (proc)
  local au = proc:to_automatable ()
  local list = {}
  for p in au:all_automatable_params ():iter () do
    local ac = au:automation_control (p, false)
    if not ac:isnil () and ac:name () ~= "hidden" then list[#list + 1] = ac end
  end
  return list
end

local function show (proc, when)
  local parts = {}
  for _, ac in ipairs (controls (proc)) do
    parts[#parts + 1] = string.format ("%s=%.4f%s", ac:name (), ac:get_value (), ac:desc ().toggled and " [toggle]" or "")
  end
  print (string.format ("%s %s: latency %d; %d controls: %s", fmt, when, proc:signal_latency (), #parts, table.concat (parts, "; ")))
end

AudioEngine:set_backend ("JACK", "", "")
create_session (dir, "check", 48000)
local track = Session:new_audio_track (2, 2, nil, 1, "T", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
local proc = ARDOUR.LuaAPI.new_plugin (Session, ids[fmt], types[fmt], "")
assert (not proc:isnil (), fmt .. ": Ardour does not find the plug-in")
print (string.format ("%s before insert: latency %d", fmt, proc:signal_latency ()))
track:add_processor_by_index (proc, 0, nil, true)
ARDOUR.LuaAPI.usleep (1000000)
show (proc, "at insert")
for _, ac in ipairs (controls (proc)) do
  if string.find (ac:name (), preamp[fmt], 1, true) then ac:set_value (0.75, PBD.GroupControlDisposition.NoGroup) end
end
ARDOUR.LuaAPI.usleep (500000)
show (proc, "after setting Preamp")
Session:save_state ("", false, false, false, false, false)
close_session ()

load_session (dir, "check")
local reopened = Session:route_by_name ("T"):nth_plugin (0)
ARDOUR.LuaAPI.usleep (1000000)
show (reopened, "reopened")
close_session ()
