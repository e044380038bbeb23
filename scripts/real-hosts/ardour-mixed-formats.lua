-- Run by check-real-hosts.sh through ardour7-lua. One session with a track
-- per format of Mirelund (LV2, VST3, VST2), and the IEM suite's DualDelay
-- (another JUCE-built VST2) when PEER is set: plays, saves, closes, reopens,
-- plays again and closes. Each step prints a line, so a crash shows where.

local dir = os.getenv ("SESSION_DIR")
local peer = os.getenv ("PEER") or ""
local plugins = {
  { "LV2", os.getenv ("LV2_URI"), ARDOUR.PluginType.LV2 },
  { "VST3", "Mirelund", ARDOUR.PluginType.VST3 },
  { "VST2", "Mirelund", ARDOUR.PluginType.LXVST },
}
if peer ~= "" then plugins[#plugins + 1] = { "PEER", peer, ARDOUR.PluginType.LXVST } end

local function play (when)
  Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep (300000)
  Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep (2000000)
  local rolled = Session:transport_sample ()
  Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep (300000)
  print (string.format ("MIXED %s: played %d samples", when, rolled))
end

local function show (when)
  for _, p in ipairs (plugins) do
    local route = Session:route_by_name (p[1])
    local proc = route:isnil () and nil or route:nth_plugin (0)
    print (string.format ("MIXED %s: %s %s", when, p[1], (proc == nil or proc:isnil ()) and "missing" or proc:display_name ()))
  end
end

AudioEngine:set_backend ("JACK", "", "")
create_session (dir, "mixed", 48000)
for _, p in ipairs (plugins) do
  local track = Session:new_audio_track (2, 2, nil, 1, p[1], ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
  local proc = ARDOUR.LuaAPI.new_plugin (Session, p[2], p[3], "")
  assert (not proc:isnil (), p[1] .. ": Ardour does not find the plug-in")
  track:add_processor_by_index (proc, 0, nil, true)
  print ("MIXED inserted " .. p[1])
end
ARDOUR.LuaAPI.usleep (1000000)
show ("new session")
play ("new session")
Session:save_state ("", false, false, false, false, false)
close_session ()
print ("MIXED closed")

load_session (dir, "mixed")
ARDOUR.LuaAPI.usleep (1000000)
show ("reopened")
play ("reopened")
close_session ()
print ("MIXED closed again")
