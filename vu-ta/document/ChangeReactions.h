// What each kind of change to the project asks of the calculation and of the view model.
#pragma once

#include "planstore/model/ChangeType.h"
#include "vu-ta/document/viewmodel/UpdateFlags.h"

/// The bits of `ChangeReaction::reactions`.
namespace Reaction {
constexpr unsigned None = 0;
constexpr unsigned ReloadAvailabilities = 1; ///< and calculate
constexpr unsigned Calculate = 2;
constexpr unsigned UpdateValues = 4;
constexpr unsigned AlignSprints = 8;
} // namespace Reaction

struct ChangeReaction {
    unsigned reactions = Reaction::None;
    eModelUpdate updateFlags = {};
    /// Whether the task concerned is shown from now on, whatever the filter says: what the user edits must not vanish.
    bool keepsTaskShown = true;
};

ChangeReaction reactionTo(eChangeType change);
