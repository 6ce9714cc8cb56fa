// libcanberra plays theme sounds by their event names, through the sound
// server, on a thread of its own: playing returns at once.
#include <canberra.h>

#include <memory>

#include "qt/sound_theme_bell.h"

namespace kavro {
namespace {

struct ContextCloser {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};
using Context = std::unique_ptr<ca_context, ContextCloser>;

// One context for the program's life, opened at the first bell; none where
// there is no sound server.
ca_context* SoundContext() {
    static const Context context = [] {
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS) return Context();
        Context owned(made);
        ca_context_change_props(made, CA_PROP_APPLICATION_NAME, "KAVRO", CA_PROP_APPLICATION_ID,
                                KAVRO_APP_ID, nullptr);
        if (ca_context_open(made) != CA_SUCCESS) return Context();
        return owned;
    }();
    return context.get();
}

}  // namespace

void PlaySoundThemeBell() {
    ca_context* context = SoundContext();
    if (context == nullptr) return;
    ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell-window-system", CA_PROP_EVENT_DESCRIPTION,
                    "Information dialog opened", nullptr);
}

}  // namespace kavro
