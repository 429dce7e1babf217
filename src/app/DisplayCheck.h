#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Checks, before the framework starts, that a graphical display can be
    reached. The framework itself crashes when it finds none, so the program
    asks first and leaves with a message instead.

    Returns nothing when a display can be opened (and always on systems whose
    windows do not need an X display), or one line that says what is missing. */
std::optional<juce::String> findDisplayProblem();
