#pragma once
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/Singletons/DevelopmentBuild.h"
#include "game/Singletons/TypeName.h"

namespace Sparkwell::Singletons {

// A settings asset loaded once, on first use, by its class name. T supplies
// `static std::unique_ptr<T> LoadAsset(const std::string& name)`, returning null when the asset
// is missing or unusable (after logging why).
template <class T>
class SingletonAsset {
public:
    static constexpr bool Verbose = kDevelopmentBuild;
    static std::string classnameWithoutNamespace() { return ShortTypeName<T>(); }

    static T* Instance() {
        if (!instance) {
            const std::string name = classnameWithoutNamespace();
            if (Verbose && engine::App::current()) engine::Log::Info("SingletonAsset: Load " + name);
            instance = T::LoadAsset(name);
            if (!instance) engine::Log::Error("Could not find singleton asset " + name);
        }
        return instance.get();
    }

    // Forgets the loaded asset; the next access loads it again (tools, tests).
    static void Unload() { instance.reset(); }

protected:
    static inline std::unique_ptr<T> instance;
};

}  // namespace Sparkwell::Singletons
