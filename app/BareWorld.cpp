/*
 * Builds a second Box2D world by walking the source's body list and remaking each body and its
 * fixtures from what their getters report. The copy starts from the state at that moment and
 * shares nothing with the source afterwards, so stepping one leaves the other alone.
 */
#include "app/BareWorld.h"

namespace app {

BareWorld::BareWorld(const b2World& source) : world_(std::make_unique<b2World>(source.GetGravity())) {
    for (const b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.allowSleep = b->IsSleepingAllowed();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = world_->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();  // CreateFixture clones it
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        // Has to follow the fixtures: creating one with density recomputes the body's mass, which
        // would overwrite a mass set by hand. Box2D ignores SetMassData on other body types.
        if (b->GetType() == b2_dynamicBody) {
            b2MassData md;
            b->GetMassData(&md);
            copy->SetMassData(&md);
        }
    }
}

}  // namespace app
