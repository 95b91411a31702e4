list(APPEND sources
  LoopbackMidiService.cpp
  MidiInputParser.cpp
  MidiOutQueue.cpp
  MidiPort.cpp
  MidiPortList.cpp
  MidiReadDispatch.cpp
  MidiService.cpp
  MidiWire.cpp
  ValueComboModel.cpp
  alsa/AlsaEventCodec.cpp
  alsa/AlsaMidiService.cpp
)
