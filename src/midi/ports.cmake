list(APPEND sources
  LoopbackMidiService.cpp
  MidiInPort.cpp
  MidiInputParser.cpp
  MidiOutPort.cpp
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
