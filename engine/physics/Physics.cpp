/*
 * Runs Box2D for the colliders and rigid bodies of a world and turns overlaps into trigger
 * callbacks. Adding or retiring a component mainly updates records; Box2D bodies and fixtures are
 * made and brought up to date in the fixed step. A step copies poses and settings from the
 * objects, advances Box2D, writes moved poses back and compares the overlaps it finds with those
 * already entered. Callbacks run last, because they may add or retire colliders. A collider's
 * record holds it weakly while enabled, then owns it until its exits are made.
 */
#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Below this an object counts as not moved (canvas units, degrees): the pose read back from a
// parented object carries rounding.
constexpr float kPoseTolerance = 1e-4f;
// Box2D needs boxes with some area.
constexpr float kMinHalfExtent = 0.001f;

// Used for velocities as well as positions, so speeds on the engine's side are in canvas units per
// second.
b2Vec2 toMetres(Vec2 v) {
  return {v.x / Physics::kUnitsPerMetre, v.y / Physics::kUnitsPerMetre};
}

Vec2 toUnits(b2Vec2 v) {
  return {v.x * Physics::kUnitsPerMetre, v.y * Physics::kUnitsPerMetre};
}

float turnBetween(float a, float b) {
  return std::abs(shortestTurn(a, b));
}

// No rigid body means static: a collider alone is moved by its object and never by Box2D.
b2BodyType bodyTypeOf(const Rigidbody2D* rb) {
  if (!rb) return b2_staticBody;
  switch (rb->bodyType) {
    case Rigidbody2D::BodyType::Dynamic:
      return b2_dynamicBody;
    case Rigidbody2D::BodyType::Kinematic:
      return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
      return b2_staticBody;
  }
  return b2_staticBody;
}

}  // namespace

// Collider records are owned by `colliders` and stay at a fixed address, so `active`, `pairs` and
// the fixtures' user data can point to them. A record may be freed only after its pairs and its
// fixture are gone.
struct Physics::Impl {
  // One Box2D body per object with colliders or a rigid body.
  struct Body {
    std::weak_ptr<Object> object;
    b2Body* body = nullptr;
    int colliders = 0;
    std::weak_ptr<Rigidbody2D> rigidbody;
    // The pose the body and the object agreed on at the last sync (canvas units, degrees).
    Vec2 position;
    float angle = 0;
    Vec2 velocity;  // The rigid body's velocity as last handed over.
  };

  // One per enabling of a collider: enabling it again makes a new one, so an overlap it had
  // before ends and a new one begins.
  struct Collider {
    std::uint64_t id = 0;
    std::weak_ptr<BoxCollider2D> collider;
    // Serves only as a key to compare and look up, and is never dereferenced, so it may outlive
    // the object.
    const Object* objectKey = nullptr;
    // Kept while a retired collider's exits are still to be called.
    std::shared_ptr<BoxCollider2D> keepCollider;
    std::shared_ptr<Object> keepObject;
    bool retired = false;
    bool trigger = false;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    b2PolygonShape shape;  // The box with no skin, for the exact overlap test.
    Vec2 size, offset, scale;
  };

  struct Pair {
    Collider* first;  // The trigger (the lower id when both are); called first.
    Collider* second;
  };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;

  enum class Call { Enter, Stay, Exit };
  // Carries its own ids and shared pointers, since the collider records may be erased before
  // delivery and a callback may destroy either side.
  struct Event {
    Call call;
    PairKey key;
    std::uint64_t firstId, secondId;
    std::shared_ptr<BoxCollider2D> first, second;
    std::shared_ptr<Object> firstObject, secondObject;
  };

  class Query : public b2QueryCallback {
   public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      found.push_back(fixture);
      return true;
    }
  };

  b2World world{b2Vec2(0, -kGravity)};
  std::unordered_map<const Object*, Body> bodies;
  std::vector<std::unique_ptr<Collider>> colliders;
  std::unordered_map<const BoxCollider2D*, Collider*> active;
  // The overlaps whose enter was called. The key has the lower id first whatever the roles: a
  // trigger with id 7 over a solid box with id 3 has the key {3, 7}, but 7 is the pair's `first`.
  std::map<PairKey, Pair> pairs;
  std::uint64_t nextId = 1;

  // Box2D doesn't wake a sleeping body when its transform or gravity scale is set, so a resting
  // body moved by code could otherwise hang in the air.
  Impl() { world.SetAllowSleeping(false); }

  static Collider* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
  }

  // Destroying a body frees its fixtures too, so the records that point to them are cleared first.
  // A collider still enabled gets a new fixture at its next sync.
  void destroyBody(Body& b) {
    if (!b.body) return;
    for (auto& c : colliders) {
      if (c->body == b.body) {
        c->body = nullptr;
        c->fixture = nullptr;
      }
    }
    world.DestroyBody(b.body);
    b.body = nullptr;
  }

  // Finds or makes the object's record. The b2Body itself is left to syncBody, so `body` may be
  // null here.
  Body& bodyFor(Object& object) {
    Body& b = bodies[&object];
    if (b.object.lock().get() != &object) {
      // A record left by a dead object at the same address.
      destroyBody(b);
      b = Body{};
      b.object = object.weak_from_this();
    }
    return b;
  }

  // The id is compared as well as the address: a collider disabled and enabled again keeps its
  // address but has a new record, and events of the old one must not count for it.
  bool live(const BoxCollider2D* collider, std::uint64_t id) const {
    auto it = active.find(collider);
    return it != active.end() && it->second->id == id;
  }

  // Brings the body in line with its object before the step. It must run before syncFixture, which
  // needs the body and `b.angle`.
  void syncBody(Body& b, Object& object, Rigidbody2D* rb) {
    const b2BodyType type = bodyTypeOf(rb);
    const Vec2 position = object.position().xy();
    const float angle = object.eulerAngles().z;
    if (!b.body) {
      b2BodyDef def;
      def.type = type;
      def.position = toMetres(position);
      def.angle = radians(angle);
      b.body = world.CreateBody(&def);
      b.position = position;
      b.angle = angle;
    } else {
      if (b.body->GetType() != type) b.body->SetType(type);
      // Moved by code, a drag or a tween since the last step: the object leads.
      if (std::abs(position.x - b.position.x) > kPoseTolerance ||
          std::abs(position.y - b.position.y) > kPoseTolerance ||
          turnBetween(angle, b.angle) > kPoseTolerance) {
        b.body->SetTransform(toMetres(position), radians(angle));
        b.position = position;
        b.angle = angle;
      }
    }
    // `rb` can't be null when the type is dynamic, because bodyTypeOf gives that type only for a
    // rigid body.
    const float gravity = type == b2_dynamicBody ? rb->gravityScale : 0;
    if (b.body->GetGravityScale() != gravity) b.body->SetGravityScale(gravity);
    // Velocity is handed over only when code changed it since the last exchange; otherwise Box2D's
    // own value stands.
    if (rb && !(rb->velocity == b.velocity)) {
      b.body->SetLinearVelocity(toMetres(rb->velocity));
      b.velocity = rb->velocity;
    }
  }

  void writeBack(Body& b, Object& object, Rigidbody2D& rb) {
    const Vec2 p = toUnits(b.body->GetPosition());
    const float angle = degrees(b.body->GetAngle());
    if (std::abs(p.x - b.position.x) > kPoseTolerance ||
        std::abs(p.y - b.position.y) > kPoseTolerance) {
      object.setPosition({p.x, p.y, object.position().z});
    }
    if (turnBetween(angle, b.angle) > kPoseTolerance) {
      const Vec3 e = object.eulerAngles();
      object.setEulerAngles({e.x, e.y, angle});
    }
    // The pose is read back from the object, not taken from the body. Rounding through a parent
    // would otherwise look like a move by code at the next step and reset the body's transform.
    b.position = object.position().xy();
    b.angle = object.eulerAngles().z;
    rb.velocity = b.velocity = toUnits(b.body->GetLinearVelocity());
  }

  void syncFixture(Collider& c, BoxCollider2D& collider, Body& b) {
    Object& object = collider.object();
    const Affine2 m = object.worldMatrix();
    const Vec2 scale{std::hypot(m.a, m.b), std::hypot(m.c, m.d)};
    // Nothing that shapes the fixture has changed, so it is kept. Position and rotation aren't
    // compared, since the body carries them.
    if (c.fixture && c.body == b.body && c.size == collider.size && c.offset == collider.offset &&
        c.scale == scale && c.trigger == collider.isTrigger)
      return;
    if (c.fixture && c.body) c.body->DestroyFixture(c.fixture);
    c.fixture = nullptr;
    c.body = b.body;
    c.size = collider.size;
    c.offset = collider.offset;
    c.scale = scale;
    c.trigger = collider.isTrigger;

    // The box's centre in the body's frame (the body turns with the object).
    const Vec2 centre = m.apply(collider.offset) - object.position().xy();
    // Turns the offset back by the body's angle. With the body at 90 degrees and the centre at (0,
    // 50) from it, cos is 0 and sin is -1, which gives the local centre (50, 0).
    const float r = radians(-b.angle);
    const Vec2 local{centre.x * std::cos(r) - centre.y * std::sin(r),
                     centre.x * std::sin(r) + centre.y * std::cos(r)};
    // Half the scaled width: a size of 100 at scale 2 gives 100 canvas units, then converted to
    // metres. A negative size counts as positive, and a zero size is raised to the minimum.
    const float hx =
        std::max(kMinHalfExtent, std::abs(collider.size.x) * scale.x / 2 / kUnitsPerMetre);
    const float hy =
        std::max(kMinHalfExtent, std::abs(collider.size.y) * scale.y / 2 / kUnitsPerMetre);
    b2PolygonShape box;
    box.SetAsBox(hx, hy, toMetres(local), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.isSensor = collider.isTrigger;
    def.density = 1;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixture = b.body->CreateFixture(&def);
    c.shape = box;
    c.shape.m_radius = 0;
  }

  // Must be called while both collider records still exist. A side that has died leaves null
  // pointers, and deliver skips such an event.
  Event eventOf(Call call, const PairKey& key, const Pair& pair) {
    Event e{call, key, pair.first->id, pair.second->id, {}, {}, {}, {}};
    for (int side = 0; side < 2; ++side) {
      Collider& c = side == 0 ? *pair.first : *pair.second;
      auto collider = c.keepCollider ? c.keepCollider : c.collider.lock();
      auto object = c.keepObject ? c.keepObject
                    : collider   ? collider->object().shared_from_this()
                                 : nullptr;
      (side == 0 ? e.first : e.second) = std::move(collider);
      (side == 0 ? e.firstObject : e.secondObject) = std::move(object);
    }
    return e;
  }

  static void notify(Object& object, Call call, BoxCollider2D& other) {
    // A copy: a callback may add or destroy components.
    const auto components = object.components();
    for (const auto& c : components) {
      // Asked anew at each component's turn, as an earlier callback may have switched it off. This
      // holds for exits too.
      if (!c->isActiveAndEnabled()) continue;
      switch (call) {
        case Call::Enter:
          c->onTriggerEnter2D(other);
          break;
        case Call::Stay:
          c->onTriggerStay2D(other);
          break;
        case Call::Exit:
          c->onTriggerExit2D(other);
          break;
      }
    }
  }

  // Exits are delivered without the live check, since a retired collider is a usual reason for
  // them. `pairs` gains an entry here, just before the enter is called, so an enter that is
  // skipped leads to no exit later.
  void deliver(std::vector<Event>& events) {
    for (Event& e : events) {
      if (!e.first || !e.second || !e.firstObject || !e.secondObject) continue;
      if (e.call != Call::Exit) {
        // A callback before this one may have ended either collider.
        if (!live(e.first.get(), e.firstId) || !live(e.second.get(), e.secondId)) continue;
        if (e.call == Call::Enter) {
          // Both lookups find an entry because live has just passed for both sides; `[]` would
          // otherwise insert a null record.
          pairs[e.key] = Pair{active[e.first.get()], active[e.second.get()]};
        } else if (!pairs.count(e.key)) {
          continue;  // Its enter was not called.
        }
      }
      notify(*e.firstObject, e.call, *e.second);
      notify(*e.secondObject, e.call, *e.first);
    }
  }

  void step(World&) {
    // Retired colliders take no part in the step.
    for (auto& c : colliders) {
      if (c->retired && c->fixture) {
        c->body->DestroyFixture(c->fixture);
        c->fixture = nullptr;
      }
    }
    for (auto it = bodies.begin(); it != bodies.end();) {
      Body& b = it->second;
      auto object = b.object.lock();
      auto rb = b.rigidbody.lock();
      // A body lasts while its object lives and has an enabled collider or a rigid body. Retired
      // fixtures were removed above, so none is left pointing to a body destroyed here.
      if (!object || (b.colliders <= 0 && !rb)) {
        destroyBody(b);
        it = bodies.erase(it);
        continue;
      }
      syncBody(b, *object, rb.get());
      ++it;
    }
    for (auto& c : colliders) {
      if (c->retired) continue;
      auto collider = c->collider.lock();
      auto b = bodies.find(c->objectKey);
      if (!collider || b == bodies.end() || !b->second.body) continue;
      syncFixture(*c, *collider, b->second);
    }
    // Box2D gives a dynamic body its fixtures' mass; one whose collider is gone (a cut stitch)
    // would weigh nothing and never fall.
    for (auto& [key, b] : bodies) {
      if (b.body && b.body->GetType() == b2_dynamicBody && b.body->GetMass() <= 0) {
        b2MassData unit;
        unit.mass = 1;
        unit.center.SetZero();  // b2Vec2 leaves its parts unset
        unit.I = 0;
        b.body->SetMassData(&unit);
      }
    }

    // The arguments 8 and 3 are Box2D's velocity and position iterations.
    world.Step(static_cast<float>(Time::kFixedDeltaTime), 8, 3);

    // Runs before any callback, so callbacks see the poses of this step. Static bodies are left
    // out: their objects lead.
    for (auto& [key, b] : bodies) {
      auto rb = b.rigidbody.lock();
      if (!rb || !b.body || b.body->GetType() == b2_staticBody) continue;
      if (auto object = b.object.lock()) writeBack(b, *object, *rb);
    }

    // The overlaps of this step, found from the trigger side.
    std::map<PairKey, Pair> current;
    Query query;
    for (auto& cp : colliders) {
      Collider& c = *cp;
      if (c.retired || !c.fixture || !c.trigger) continue;
      const b2Transform& xf = c.body->GetTransform();
      b2AABB box;
      c.shape.ComputeAABB(&box, xf, 0);
      query.found.clear();
      // The query returns fixtures whose enlarged bounds touch the box, hence the exact test
      // below. Unlike Box2D's contacts, it also finds pairs in which neither body is dynamic.
      world.QueryAABB(&query, box);
      for (b2Fixture* f : query.found) {
        Collider* o = colliderOf(f);
        if (o == &c || o->retired || !o->fixture || o->objectKey == c.objectKey) continue;
        if (o->trigger && o->id < c.id) continue;  // Two triggers: found once, from the first.
        if (!b2TestOverlap(&c.shape, 0, &o->shape, 0, xf, o->body->GetTransform())) continue;
        current[{std::min(c.id, o->id), std::max(c.id, o->id)}] = Pair{&c, o};
      }
    }

    std::vector<Event> events;
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (current.count(it->first)) {
        ++it;
        continue;
      }
      // The event is made before the pair is erased and before retired records are freed, because
      // it reads both.
      events.push_back(eventOf(Call::Exit, it->first, it->second));
      it = pairs.erase(it);
    }
    for (const auto& [key, pair] : current)
      if (!pairs.count(key)) events.push_back(eventOf(Call::Enter, key, pair));
    // A new overlap gets its enter and its first stay in the same step, since stays cover all
    // current pairs.
    for (const auto& [key, pair] : current) events.push_back(eventOf(Call::Stay, key, pair));

    // Retired colliders are done once their exits are made.
    std::erase_if(colliders, [](const auto& c) { return c->retired; });

    // Callbacks may change `colliders`, `active` and `bodies`, so delivery waits until no loop
    // over them is running.
    deliver(events);
  }

  // Pairs go first, as they point to the records erased at the end.
  void dropRetired() {
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second.first->retired || it->second.second->retired) {
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& c : colliders) {
      if (c->retired && c->fixture) {
        c->body->DestroyFixture(c->fixture);
        c->fixture = nullptr;
      }
    }
    std::erase_if(colliders, [](const auto& c) { return c->retired; });
  }
};

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;

// Looks for the warning in the log first, so many colliders without a physics system give one
// line.
Physics* Physics::of(World& world) {
  auto* physics = world.system<Physics>();
  if (!physics && !world.log().contains("warning: no physics system: colliders never meet"))
    world.log().warn("no physics system: colliders never meet");
  return physics;
}

void Physics::fixedStep(World& world) {
  impl_->step(world);
}

void Physics::sceneLoaded(World&) {
  // The old scene's colliders leave without exits: their objects are gone.
  impl_->dropRetired();
}

// Only records the collider; its fixture is made at the next step. Ids rise and aren't reused, so
// a collider added twice retires its old record and starts anew.
void Physics::addCollider(BoxCollider2D& collider) {
  auto& m = *impl_;
  if (m.active.count(&collider)) retireCollider(collider);
  auto c = std::make_unique<Impl::Collider>();
  c->id = m.nextId++;
  c->collider = std::static_pointer_cast<BoxCollider2D>(collider.shared_from_this());
  c->objectKey = &collider.object();
  m.bodyFor(collider.object()).colliders++;
  m.active[&collider] = c.get();
  m.colliders.push_back(std::move(c));
}

// Needs the collider and its object still owned by shared pointers. A second call does nothing, as
// the entry in `active` is gone. The record stays in `colliders`, now owning both, until the next
// step makes its exits or a scene load drops it.
void Physics::retireCollider(BoxCollider2D& collider) {
  auto& m = *impl_;
  auto it = m.active.find(&collider);
  if (it == m.active.end()) return;
  Impl::Collider& c = *it->second;
  m.active.erase(it);
  c.retired = true;
  c.keepCollider = std::static_pointer_cast<BoxCollider2D>(collider.shared_from_this());
  c.keepObject = collider.object().shared_from_this();
  if (auto b = m.bodies.find(c.objectKey); b != m.bodies.end()) b->second.colliders--;
}

void Physics::addRigidbody(Rigidbody2D& body) {
  auto& b = impl_->bodyFor(body.object());
  b.rigidbody = std::static_pointer_cast<Rigidbody2D>(body.shared_from_this());
  // Zero on both sides makes the next sync hand over any velocity the rigid body already has.
  b.velocity = {};
  if (b.body) b.body->SetLinearVelocity({0, 0});
}

void Physics::retireRigidbody(Rigidbody2D& body) {
  auto b = impl_->bodies.find(&body.object());
  // Ignores a rigid body that another on the same object has replaced. After a reset, the next
  // step makes the body static, or removes it if no collider is left.
  if (b == impl_->bodies.end() || b->second.rigidbody.lock().get() != &body) return;
  b->second.rigidbody.reset();
  b->second.velocity = {};
}

// Gives the boxes as of their last sync, with corners in canvas units. A collider enabled since
// the last step has no fixture yet and is left out.
void Physics::forEachOutline(
    const std::function<void(const BoxCollider2D&, const std::array<Vec2, 4>&)>& f) const {
  for (const auto& c : impl_->colliders) {
    if (c->retired || !c->fixture) continue;
    auto collider = c->collider.lock();
    if (!collider) continue;
    const b2Transform& xf = c->body->GetTransform();
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i)
      corners[static_cast<size_t>(i)] = toUnits(b2Mul(xf, c->shape.m_vertices[i]));
    f(*collider, corners);
  }
}

size_t Physics::colliderCount() const {
  return impl_->active.size();
}

// A pair whose collider was retired still counts until the next step or scene load removes it.
size_t Physics::overlapCount() const {
  return impl_->pairs.size();
}

}  // namespace engine
