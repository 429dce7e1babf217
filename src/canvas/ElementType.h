#pragma once

/** The element kinds the canvas can create. A palette drag carries one of
    these as a plain integer in its description. */
enum class ElementType : int
{
    fader1d = 0,
    fader2d = 1,
    key = 2,
    isoKeyboard = 3,
    chromaKeyboard = 4,
    drumpadKeyboard = 5,
    noteButton = 6,
    controlChangeButton = 7,
    programChangeButton = 8,
    abletonZavoriv = 9,
    sequencerKeyboard = 10,
    apiZone = 11
};
