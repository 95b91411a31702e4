#pragma once

// Makes the message boxes the way the lower layers speak to the user: the device's warnings,
// the document error and warning boxes and the application's information box. Called once by
// each program at start-up, on the main thread. A message raised on another thread is posted to
// the main thread and shown there; the raising thread does not wait for it.
void InstallMessageBoxes();
