// Whether the work shows iCE colours: bit 7 of an attribute as a bright background
// instead of blink. The document's look (which the writers keep) and the display's pens
// follow the one flag.
#pragma once

bool workIceColors();
void setWorkIceColors(bool on);
