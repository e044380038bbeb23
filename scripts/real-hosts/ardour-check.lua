-- Run by check-real-hosts.sh through ardour7-lua (Ardour's headless Lua
-- session). FMT is LV2, VST3 or VST2. Inserts Mirelund into a new session,
-- prints what Ardour shows (values, toggles, latency), sets a few values,
-- saves, reopens and prints again, then the changed values Ardour reads back.

local fmt = os.getenv ("FMT")
local dir = os.getenv ("SESSION_DIR")
local types = { LV2 = ARDOUR.PluginType.LV2, VST3 = ARDOUR.PluginType.VST3, VST2 = ARDOUR.PluginType.LXVST }
local ids = { LV2 = os.getenv ("LV2_URI"), VST3 = "Mirelund", VST2 = "Mirelund" }
-- The values set before saving: name, LV2 property index, value.
local changes = {
  { "Preamp", 0, 0.75 },
  { "M/S Mode", 1, 1 },
  { "Delay Offset L/M", 3, 0.5 },
  { "LFO Rate L/M", 6, 0.7 },
  { "Feedback L/M", 14, 0.9 },
}
-- What Ardour calls a control: "property-" and the URI for an LV2 property,
-- the parameter's name for the others.
local function key (change)
  if fmt == "LV2" then return "property-" .. os.getenv ("LV2_URI") .. ":p" .. change[2] end
  return change[1]
end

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
local function find (proc, change)
  for _, ac in ipairs (controls (proc)) do
    if ac:name () == key (change) then return ac end
  end
  return nil
end

for _, change in ipairs (changes) do
  local ac = find (proc, change)
  if ac then ac:set_value (change[3], PBD.GroupControlDisposition.NoGroup) end
end
ARDOUR.LuaAPI.usleep (500000)
show (proc, "after setting values")
Session:save_state ("", false, false, false, false, false)
close_session ()

load_session (dir, "check")
local reopened = Session:route_by_name ("T"):nth_plugin (0)
ARDOUR.LuaAPI.usleep (1000000)
show (reopened, "reopened")
local readBack = {}
for _, change in ipairs (changes) do
  local ac = find (reopened, change)
  readBack[#readBack + 1] = string.format ("%s %.2f -> %s", change[1], change[3], ac and string.format ("%.4f", ac:get_value ()) or "missing")
end
print (string.format ("%s read back after reopening: %s", fmt, table.concat (readBack, "; ")))
close_session ()
