// The component types of tracking, sharing and reminders.
#pragma once

namespace eng { class ComponentRegistry; }

void RegisterTrackingComponents(eng::ComponentRegistry& registry);
