/*
 * Passes a fixed subject line and the store link from Settings to the device's share call.
 */
#include "frontend/share.h"

#include "platform/services/Device.h"
#include "platform/services/Settings.h"

void share::describe(Describe<share>& d) {
    d.op("shareus", &share::shareus, "shares the store page link with a short subject line");
}

void share::shareus() { Device::Share("Hi Guys Download This Game At", Settings::StorePageLink); }
