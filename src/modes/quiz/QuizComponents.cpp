/*
 * Makes the quiz play screen known to the registry by name.
 */
#include "modes/quiz/QuizComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "modes/quiz/QuizPlayLayer.h"

void RegisterQuizComponents(eng::ComponentRegistry& registry) {
  registry.Register<QuizPlayLayer>("QuizPlayLayer");
}
