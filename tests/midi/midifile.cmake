list(APPEND sources
  MidiDocumentTest.cpp
  MidiPlaybackTest.cpp
)

kv_add_fuzz(fuzz_midi_file SOURCES fuzz/FuzzMidiFile.cpp DEPS kv::midi)
set_source_files_properties(MidiDocumentTest.cpp PROPERTIES COMPILE_DEFINITIONS
  "KV_MIDI_DATA=\"${CMAKE_CURRENT_SOURCE_DIR}/data\"")
