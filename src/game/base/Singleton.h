// Singleton<T>: the one live instance of each long-lived controller (GameController,
// UIController, AudioManager, ...). Each type has its own recorded instance, lock and quitting
// flag. An instance is found among the live objects of its type or, when there is none, created
// through the scene hook that the application installs (the engine owns the object).
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace game {

// The class name as the type system prints it, without namespaces ("GameController").
std::string SingletonTypeName(const std::type_info& type);

template <class T> class Singleton {
public:
    // Creates a new scene object named objectName with a T component and returns the component
    // and the object's text form ("(singleton) T (T)"). Installed by the scene set-up; without it
    // the instance is kept by the accessor for the rest of the run.
    using Spawner = std::function<T*(const std::string& objectName, std::string& textForm)>;

    // The common path (an instance already recorded) only takes the lock: the type's name is
    // worked out on the paths that write a log line.
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::LogWarning(
                "[Singleton] Instance '" + SingletonTypeName(typeid(T)) +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        Statics& s = State();
        std::lock_guard lock(s.Lock);
        if (s.Instance == nullptr) {
            s.Instance = s.Live.empty() ? nullptr : static_cast<T*>(s.Live.front());
            if (s.Live.size() > 1) {
                engine::LogError(
                    "[Singleton] Something went really wrong  - there should never be more than 1 "
                    "singleton! Reopening the scene might fix it.");
            } else if (s.Instance == nullptr) {
                const std::string typeName = SingletonTypeName(typeid(T));
                const std::string objectName = "(singleton) " + typeName;
                std::string textForm = objectName + " (" + typeName + ")";
                if (s.Spawn) {
                    s.Instance = s.Spawn(objectName, textForm);
                } else {
                    s.Owned.push_back(std::make_unique<T>());
                    s.Instance = s.Owned.back().get();
                }
                engine::LogInfo("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                                textForm + "' was created to persist across scene changes.");
            } else {
                engine::LogInfo("[Singleton] Using instance already created: " +
                                s.Instance->SingletonObjectName());
            }
        }
        return s.Instance;
    }

    static void ResetStatus() { applicationIsQuitting = false; }
    static bool IsQuitting() { return applicationIsQuitting; }
    static void SetSpawner(Spawner spawner) { State().Spawn = std::move(spawner); }
    // The instance if one is recorded, without any search, creation or log line.
    static T* Peek() { return State().Instance; }

    // The name of the object that carries the instance, for the log line above.
    virtual std::string SingletonObjectName() const { return SingletonTypeName(typeid(T)); }

protected:
    // The live list holds the base part: while a base is being built or torn down, the object is
    // not yet (or no longer) a T, so it may only be converted once T's constructor has finished.
    Singleton() { State().Live.push_back(this); }
    virtual ~Singleton() { OnDestroy(); }
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Any destroyed object of type T ends the accessor's life: later requests return nothing.
    void OnDestroy() {
        Statics& s = State();
        std::erase(s.Live, this);
        if (s.Instance != nullptr && static_cast<Singleton*>(s.Instance) == this)
            s.Instance = nullptr;
        applicationIsQuitting = true;
    }

private:
    // The class-level fields of T. Kept in one block that lives to the very end of the process,
    // so an instance destroyed during static destruction still finds them.
    struct Statics {
        T* Instance = nullptr;        // _instance
        std::mutex Lock;              // _lock
        std::vector<Singleton*> Live; // the live objects of type T
        std::vector<std::unique_ptr<T>> Owned;
        Spawner Spawn;
    };
    static Statics& State() {
        static Statics* statics = new Statics;
        return *statics;
    }
    static inline bool applicationIsQuitting = false;
};

} // namespace game
