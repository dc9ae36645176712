#ifndef SKIN_SKINRESOURCES_H_
#define SKIN_SKINRESOURCES_H_

// Registers the skin archive linked into the program as resource
// "IDR_ZIPRES" of type "ZIPRES". Call first thing in main.
void RegisterSkinResources();

#endif  // SKIN_SKINRESOURCES_H_
