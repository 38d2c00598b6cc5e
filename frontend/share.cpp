#include "frontend/share.h"

#include "platform/services/Device.h"
#include "platform/services/Settings.h"

void share::describe(Describe<share>& d) { d.op("shareus", &share::shareus); }

void share::shareus() { Device::Share("Hi Guys Download This Game At", Settings::StorePageLink); }
