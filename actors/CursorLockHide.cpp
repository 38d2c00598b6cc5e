/*
 * Hides the cursor once, but asks for the lock again every frame.
 */
#include "actors/CursorLockHide.h"

#include "platform/services/Device.h"

void CursorLockHide::describe(Describe<CursorLockHide>&) {}

void CursorLockHide::start() { Device::SetCursorVisible(false); }

void CursorLockHide::update() { Device::SetCursorLocked(true); }
