#pragma once

namespace ui {

class PlatformServices;

// The services of the running Application's platform; null without an Application.
PlatformServices* CurrentServices();

} // namespace ui
