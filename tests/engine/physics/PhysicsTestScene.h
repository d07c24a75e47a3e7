/*
 * Lets a physics test build a scene in a few calls and then read back which callbacks an object
 * got. A test creates objects with a collider, may give them a body, attaches the recorder and
 * advances the app in fixed steps. Collision and trigger callbacks end up in one log, so their
 * relative order can be checked as well as their number.
 */
#pragma once
// Small scene builders and a callback recorder for the physics tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics_test {

// Records every physics callback its object receives, in order.
class Recorder : public Behaviour {
public:
    struct Entry {
        std::string kind;   // "Enter", "Stay", "Exit", "TriggerEnter", ...
        std::string other;  // the other collider's object, "<gone>" when it no longer exists
        std::vector<ContactPoint2D> contacts;
        // Taken from the world's own counter, so entries from the same step carry equal numbers.
        uint64_t step;  // physics steps run when it arrived
    };
    std::vector<Entry> log;

    int Count(const std::string& kind) const {
        int n = 0;
        // The comparison yields 0 or 1, so adding it counts the matches.
        for (auto& e : log) n += e.kind == kind;
        return n;
    }
    int Count(const std::string& kind, const std::string& other) const {
        int n = 0;
        for (auto& e : log) n += e.kind == kind && e.other == other;
        return n;
    }
    // Searches from the newest entry backwards and returns null if the kind never arrived. The
    // pointer refers into the log, so a later callback that makes the vector grow invalidates it.
    const Entry* Last(const std::string& kind) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }

    void OnCollisionEnter2D(const Collision2D& c) override { Add("Enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("Stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("Exit", c); }
    void OnTriggerEnter2D(Collider2D* o) override { AddTrigger("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D* o) override { AddTrigger("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D* o) override { AddTrigger("TriggerExit", o); }

private:
    // Callers may pass null, which is logged under a placeholder name instead of being
    // dereferenced.
    static std::string NameOf(const Collider2D* c) { return c ? c->gameObject()->name : "<gone>"; }
    void Add(const char* kind, const Collision2D& c) {
        // A mismatch fails the running test but does not stop it, and the entry is still logged.
        EXPECT_EQ(c.contactCount, static_cast<int>(c.contacts.size()));
        log.push_back({kind, NameOf(c.collider), c.contacts, PhysicsWorld::Get()->stepCount()});
    }
    void AddTrigger(const char* kind, Collider2D* o) {
        // Trigger callbacks pass a collider and no contact data, so the contact list stays empty.
        log.push_back({kind, NameOf(o), {}, PhysicsWorld::Get()->stepCount()});
    }
};

inline GameObject* Box(const std::string& name, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return go;
}

inline GameObject* Circle(const std::string& name, Vector2 pos, float radius, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(pos);
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return go;
}

inline Rigidbody2D* AddBody(GameObject* go, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
}

// One App::Step of exactly one fixed step (0.02 s).
inline void Steps(App& app, int n) {
    // Fifty steps simulate one second; zero or a negative count runs nothing.
    for (int i = 0; i < n; ++i) app.Step(0.02);
}

}  // namespace engine::physics_test
