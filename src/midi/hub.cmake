list(APPEND sources
  MidiApp.cpp
  MidiAppConnect.cpp
  MidiSetupDlg.cpp
  Panel.cpp
  Progress.cpp
)
