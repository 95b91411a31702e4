// The owner of a precompiled header shared by several targets needs a source of its own; the
// header is all it builds.
