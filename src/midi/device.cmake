list(APPEND sources
  DeviceServices.cpp
  MidiDevice.cpp
  MidiDeviceReceive.cpp
  MidiDeviceSend.cpp
  MidiDeviceSettings.cpp
  SysexSignal.cpp
)
