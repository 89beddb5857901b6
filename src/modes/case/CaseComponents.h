// The component types of the case mode, registered in three groups.
#pragma once

namespace eng { class ComponentRegistry; }

// Case lists and the play screen with its word answers.
void RegisterCasePlayComponents(eng::ComponentRegistry& registry);
// Intro overlays, clear, miss, retry, next, result, score, cushion and confirm screens.
void RegisterCaseFlowComponents(eng::ComponentRegistry& registry);
// Question, hint, review and questionnaire dialogs.
void RegisterCaseDialogComponents(eng::ComponentRegistry& registry);
