#pragma once

#include "forms/Form.h"

#include <QPointer>
#include <functional>
#include <typeindex>
#include <unordered_map>

// The window registry: each window exists at most once and is reached by its class.
//   forms().get<frmScore>()      loads the window on first touch (runs its load steps);
//                                a load that fails leaves no trace of the window and
//                                throws on to the caller
//   forms().ifLoaded<frmTimer>() never loads; nullptr when not loaded
//   forms().unload<frmWord>()    hides and destroys it; nothing when not loaded
// The window object is deleted later, so a window may unload itself from its own
// handler. When the last window goes, the tutor ends.
class Forms {
public:
    template <class T> T* get() {
        if (T* w = ifLoaded<T>()) return w;
        T* w = new T();
        loaded_[typeid(T)] = w;
        try {
            w->onLoad();
        } catch (...) {
            discardFailedLoad(typeid(T), w);
            throw;
        }
        return w;
    }

    template <class T> T* ifLoaded() const {
        auto it = loaded_.find(typeid(T));
        return it == loaded_.end() ? nullptr : static_cast<T*>(it->second.data());
    }

    // Unloads each window named, in the order given.
    template <class... T> void unload() { (unloadOne(typeid(T)), ...); }

    template <class T> void show() { get<T>()->show(); }

    bool anyLoaded() const { return !loaded_.empty(); }
    int loadedCount() const { return int(loaded_.size()); }

    // What happens when the last window is unloaded; the tutor quits by default.
    void setOnLastUnloaded(std::function<void()> f) { onLast_ = std::move(f); }

    // Tests: unload every window at once, without the last-window action.
    void reset();

private:
    void unloadOne(std::type_index t);
    void discardFailedLoad(std::type_index t, Form* w);
    std::unordered_map<std::type_index, QPointer<Form>> loaded_;
    std::function<void()> onLast_;
};

Forms& forms();
