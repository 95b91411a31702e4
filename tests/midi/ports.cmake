list(APPEND sources
  LoopbackMidiServiceTest.cpp
  MidiInPortTest.cpp
  MidiOutPortTest.cpp
  MidiInputParserTest.cpp
  MidiOutQueueTest.cpp
  MidiPortListTest.cpp
  MidiWireTest.cpp
  ValueComboModelTest.cpp
  alsa/AlsaEventCodecTest.cpp
  alsa/AlsaMidiServiceTest.cpp
)

kv_add_fuzz(fuzz_midi_input SOURCES fuzz/FuzzMidiInput.cpp DEPS kv::midi)
