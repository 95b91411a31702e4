list(APPEND sources
  painting/ImageCache.cpp
)
