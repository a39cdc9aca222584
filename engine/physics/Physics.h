#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/System.h"
#include "engine/core/Vec2.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;
class World;

// The 2D physics of a world, on Box2D, stepped at every fixed step of the frame (0.02 s of
// scaled time; none while the time scale is 0). Each step:
//  1. syncs every body from its object (world position, z rotation, scale; drags and tweens
//     move objects between steps) and every collider's box;
//  2. steps Box2D, which moves the rigid bodies, and writes their poses back to the objects;
//  3. finds the overlaps of enabled colliders of which at least one is a trigger, and calls,
//     after all that, onTriggerExit2D for pairs that no longer overlap, onTriggerEnter2D for
//     new pairs and onTriggerStay2D for every overlapping pair (a new pair too, after its
//     enter), on the components of both objects.
// Overlaps are found by Box2D's broadphase and exact box tests, so that colliders meet
// whatever their bodies (Box2D itself forms no contact between two non-dynamic bodies).
class Physics : public System {
 public:
  // Box2D works best with bodies of 0.1 to 10 m: 100 canvas units are one metre, so tools of
  // 50 to 300 units are 0.5 to 3 m.
  static constexpr float kUnitsPerMetre = 100;
  // Metres per second squared, towards -y (981 canvas units per second squared).
  static constexpr float kGravity = 9.81f;

  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The world's physics, or nullptr with one warning line for the whole run.
  static Physics* of(World& world);

  void fixedStep(World& world) override;
  void sceneLoaded(World& world) override;

  // The corners of every collider in play, in canvas units, counter-clockwise (debug view).
  void forEachOutline(
      const std::function<void(const BoxCollider2D&, const std::array<Vec2, 4>&)>& f) const;
  size_t colliderCount() const;
  size_t overlapCount() const;

  // Called by the components when they are enabled and disabled.
  void addCollider(BoxCollider2D& collider);
  void retireCollider(BoxCollider2D& collider);
  void addRigidbody(Rigidbody2D& body);
  void retireRigidbody(Rigidbody2D& body);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
