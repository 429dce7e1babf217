#pragma once

#include "cv_helpers.h"
#include "midi_channel_helpers.h"

#include <string>

/*  Texts of the warnings a MIDI settings page shows when the element it edits
    shares a controller number or a CV output with other uses in the layout. */
namespace midi_panel_helper
{
/** Appends to out one line for every (channel, controller) that the layout
    uses at least twice and the element at least once, after a single header
    line. Returns true when it appended anything; otherwise out is unchanged. */
bool multipleCCUsedPerChannel (const midi_channel_helpers::CCCountPerChannel& total,
                               const midi_channel_helpers::CCCountPerChannel& element,
                               std::string& out);

/** The same for CV outputs. Note the argument order: the element first. */
bool multipleCVUsedPerLayout (const cv_helpers::CVCount& element,
                              const cv_helpers::CVCount& total,
                              std::string& out);
} // namespace midi_panel_helper
