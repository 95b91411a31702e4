/*
 * Ties the platform's start and stop to this object's life; m_platform is still alive while
 * AppShutdown runs.
 */
#include "ui/app/ApplicationPrivate.h"

#include "core/app/Sleep.h"
#include "ui/app/AppOperations.h"
#include "ui/platform/Platform.h"

ApplicationPrivate::ApplicationPrivate(std::unique_ptr<ui::Platform> platform)
    : sleep(&SleepMs), m_platform(std::move(platform)) {
    AppInit(*m_platform);
}

ApplicationPrivate::~ApplicationPrivate() {
    AppShutdown(*m_platform);
}
