list(APPEND sources
  LoopbackMidiServiceTest.cpp
  MidiInputParserTest.cpp
  MidiWireTest.cpp
  alsa/AlsaEventCodecTest.cpp
  alsa/AlsaMidiServiceTest.cpp
)

kv_add_fuzz(fuzz_midi_input SOURCES fuzz/FuzzMidiInput.cpp DEPS kv::midi)
