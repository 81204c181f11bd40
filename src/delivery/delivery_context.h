#pragma once

#include "core/app_state.h"
#include "core/form.h"
#include "platform/platform.h"

#include <string>

namespace bd {

// What the delivery routines work on: the launch window's controls, the platform and the
// process-wide state. The launch window hands it to them.
struct DeliveryContext
{
    Form &form;
    Platform &platform;
    AppState &state;

    void playClickSound() const { platform.playSound(state.layout().file(ClickSoundFileName)); }
    // The launch window's own pointer: the hourglass while work runs, else the default. Its
    // controls show it unless they have a pointer of their own.
    void setHourglass(bool on) const
    {
        (void)form.window().setValue("MousePointer", Value(on ? PointerHourglass : 0));
    }
    void playStartSound() const { platform.playSound(state.layout().file(StartSoundFileName)); }
    std::string testFolder(int position) const { return state.layout().testFolder(position); }
};

} // namespace bd
