#pragma once

namespace engine {
class ComponentRegistry;
}

// AdsWrapper and AnalyticsCustomCallings.
void registerServiceComponents(engine::ComponentRegistry& registry);
