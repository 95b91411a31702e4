list(APPEND sources
  VDebugTest.cpp
  CoreAppTest.cpp
  MailAccountTest.cpp
  SignalTest.cpp
  TimerTest.cpp
  SettingsTest.cpp
  StartupTest.cpp
)
kv_add_fuzz(fuzz_json SOURCES fuzz/FuzzJson.cpp DEPS kv::core)
