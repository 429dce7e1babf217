#pragma once

/** What opening a project or layout file left out or changed, counted by
    reason. All zero when the file was taken whole and as it stands. */
struct LoadReport
{
    /** Layouts after the eighth of a project that held elements; a project
        has eight slots. */
    int layoutsBeyondEighth = 0;
    /** Elements of a layout of schema versions 1 to 5 beyond what its record
        holds: grid elements after the 48th, keyboards after the fourth and
        footswitches after the second. */
    int elementsBeyondRoom = 0;
    /** Elements of the alternate page of layouts of schema versions 1 to 3,
        which later layouts do not have. */
    int alternatePageElements = 0;
    /** Elements of layouts whose own data version is missing or unusable. */
    int elementsWithoutDataVersion = 0;
    /** Elements whose content does not belong to their kind: a key code
        beside a fader's settings, a button or footswitch whose action kind
        names other settings than it holds, a keyboard holding pixel-canvas
        settings. */
    int mismatchedElements = 0;
    /** Grid elements of a kind the editor cannot show or edit. */
    int gridElementsWithoutKind = 0;
    /** Keyboards of a kind the editor cannot show or edit. */
    int keyboardsWithoutKind = 0;
    /** Values above what the controller keeps for their setting (a start
        note above 15, a velocity intensity above 127...), each set to the
        nearest value it keeps. */
    int valuesBeyondController = 0;

    bool isEmpty() const noexcept { return *this == LoadReport {}; }

    LoadReport& operator+= (const LoadReport& other) noexcept
    {
        layoutsBeyondEighth += other.layoutsBeyondEighth;
        elementsBeyondRoom += other.elementsBeyondRoom;
        alternatePageElements += other.alternatePageElements;
        elementsWithoutDataVersion += other.elementsWithoutDataVersion;
        mismatchedElements += other.mismatchedElements;
        gridElementsWithoutKind += other.gridElementsWithoutKind;
        keyboardsWithoutKind += other.keyboardsWithoutKind;
        valuesBeyondController += other.valuesBeyondController;
        return *this;
    }

    bool operator== (const LoadReport&) const = default;
};
