/*
 * Keeps one atomic count for the whole module, so threads can change it without a lock.
 */
#include "ime/com/server_objects.h"

#include <atomic>

namespace {
std::atomic<long> objectCount{0};
}  // namespace

namespace server_objects {

void Add() { ++objectCount; }
void Remove() { --objectCount; }
bool None() { return objectCount.load() == 0; }

}  // namespace server_objects
