// What the menus and the view and panel commands of the effects products do differently in
// each product (its profile's view entry): the PDF manual and the product page of the Help
// menu, the Disable menu while no effect is in use, the gradient variants that the preset
// list's menu offers, and what the info panel swap moves and repaints besides the panels.
#pragma once

// While the link box is on, dragging the middle slider moves the two others to its value.
struct LinkedTriple {
    int link, middle, first, last;
};

struct EffectsViewRules {
    const char *pdfManualFile;   // "Grisella2Manual.pdf": beside the program, as the HTML manual
    const char *productPage;     // the maker's page of the product ("Product Page...")
    // 1: while no group is in use the Disable menu holds one greyed entry, short text 65
    // ("No effect is active"); 0: the product always has a group in use.
    int disableMenuNoneEntry;
    // The built-in preset category whose rows offer the variants of the gradient variant
    // combo in the preset list's menu, and that combo (-1: none).
    int gradientCategory;
    int gradientVariantCombo;
    // The controls that the info panel swap moves with the main tab in Quick Edit Mode, -1
    // at the end.
    const int *quickEditMainBlock;
    // The item of the Select page's sub-tabs whose hue range bar the swap repaints in its new
    // place (-1: none).
    int hueBarSelectItem;
    // The check box that adds the zone bands to the Tone curve's graph (-1: the graph never
    // shows them).
    int curveZonesSwitch;
    // The linked triples of sliders, after the pairs and the colour slots' sliders (-1 ends;
    // null: none).
    const LinkedTriple *linkedTriples;
    // 1: the conversion colour box follows every other drag while the conversion type is
    // "Color Filter"; 0: the product has no such box.
    int conversionColourBox;
};
