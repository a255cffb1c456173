/*
 * Copies a style's fields onto a text component, leaving its wording alone.
 */
#include "core/TextStyle.h"

#include "engine/ui/Text.h"

void TextStyle::ApplyTo(eng::Text& text) const {
    text.fontSize = size;
    text.color = color;
    text.outlineColor = outline;
    text.outlineWidth = outlineWidth;
    text.shadowColor = shadow;
    text.wrap = wrap;
    text.bestFit = bestFit;
    // Without bestFit the text keeps its previous minSize.
    if (bestFit) text.minSize = minSize;
}
