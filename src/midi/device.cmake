list(APPEND sources
  DeviceServices.cpp
  Prompts.cpp
  MidiDevice.cpp
  MidiDeviceReceive.cpp
  MidiDeviceSend.cpp
  MidiDeviceSettings.cpp
  MidiDeviceText.cpp
  SysexSignal.cpp
)
