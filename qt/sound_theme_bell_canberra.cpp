// libcanberra plays theme sounds by their event names, through the sound
// server, on a thread of its own: playing returns at once.
//
// The library, and the codecs it brings, are loaded at the first bell rather
// than with the program: only the Wayland platform rings this bell, and most
// runs never ring it at all.
#include <canberra.h>
#include <dlfcn.h>

#include <cstdint>

#include "qt/sound_theme_bell.h"

namespace kavro {
namespace {

// The few entry points the bell uses, looked up in the library once.
struct Canberra {
    int (*create)(ca_context**) = nullptr;
    int (*changeProps)(ca_context*, ...) = nullptr;
    int (*open)(ca_context*) = nullptr;
    int (*play)(ca_context*, std::uint32_t, ...) = nullptr;
    int (*destroy)(ca_context*) = nullptr;

    template <typename Function>
    static bool Find(void* library, const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }

    // Null entry points where the library or one of them is missing. A
    // library found whole stays loaded for the program's life.
    static Canberra Load() {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return {};
        Canberra found;
        if (Find(library, "ca_context_create", found.create) &&
            Find(library, "ca_context_change_props", found.changeProps) &&
            Find(library, "ca_context_open", found.open) &&
            Find(library, "ca_context_play", found.play) &&
            Find(library, "ca_context_destroy", found.destroy)) {
            return found;
        }
        dlclose(library);
        return {};
    }
};

// One context for the program's life, opened at the first bell; none where
// there is no libcanberra or no sound server.
class SoundContext {
  public:
    SoundContext() : canberra_(Canberra::Load()) {
        if (canberra_.create == nullptr || canberra_.create(&context_) != CA_SUCCESS) {
            context_ = nullptr;
            return;
        }
        canberra_.changeProps(context_, CA_PROP_APPLICATION_NAME, "KAVRO", CA_PROP_APPLICATION_ID,
                              KAVRO_APP_ID, nullptr);
        opened_ = canberra_.open(context_) == CA_SUCCESS;
    }
    ~SoundContext() {
        if (context_ != nullptr) canberra_.destroy(context_);
    }
    SoundContext(const SoundContext&) = delete;
    SoundContext& operator=(const SoundContext&) = delete;

    void PlayBell() const {
        if (!opened_) return;
        canberra_.play(context_, 0, CA_PROP_EVENT_ID, "bell-window-system",
                       CA_PROP_EVENT_DESCRIPTION, "Information dialog opened", nullptr);
    }

  private:
    Canberra canberra_;
    ca_context* context_ = nullptr;
    bool opened_ = false;
};

}  // namespace

void PlaySoundThemeBell() {
    static const SoundContext sound;
    sound.PlayBell();
}

}  // namespace kavro
