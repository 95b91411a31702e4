# Until the core library has sources of its own, the MIDI library links an empty one.
if(NOT TARGET kv_core)
  add_library(kv_core INTERFACE)
  add_library(kv::core ALIAS kv_core)
endif()

list(APPEND sources
  LoopbackMidiService.cpp
  MidiInputParser.cpp
  MidiReadDispatch.cpp
  MidiService.cpp
  MidiWire.cpp
  alsa/AlsaEventCodec.cpp
  alsa/AlsaMidiService.cpp
)
