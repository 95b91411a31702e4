# The device needs the input and output ports; until the ports' own fragment lists them
# (it waits for the message types), they are built from here.
if(NOT "MidiInPort.cpp" IN_LIST sources)
  list(APPEND sources MidiInPort.cpp MidiOutPort.cpp)
endif()
list(APPEND sources
  DeviceServices.cpp
  MidiDevice.cpp
  MidiDeviceReceive.cpp
  MidiDeviceSend.cpp
  SysexSignal.cpp
)
