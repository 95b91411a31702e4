list(APPEND sources
  ui/FakePainting.cpp
  ui/RecordingPainter.cpp
)
