// The component types of the mediation manager and the normal rectangle placement.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterAdsComponents(eng::ComponentRegistry& registry);
