/*
 * Forwards a bullet's release to the current pool, doing nothing when there is none, and exposes
 * its motion fields and Release through reflection.
 */
#include "engine/bullets/PooledBullet.h"

#include "engine/bullets/BulletPool.h"
#include "engine/data/Fields.h"

namespace rt {

void PooledBullet::Release() {
  if (BulletPool* pool = BulletPool::Current()) pool->Release(*this);
}

void PooledBullet::Reflect(Fields& fields) {
  Behaviour::Reflect(fields);
  fields.Field("velocity", velocity);
  fields.Field("lifetime", lifetime);
  fields.Field("age", age);
  fields.Operation("Release", &PooledBullet::Release);
}

}  // namespace rt
