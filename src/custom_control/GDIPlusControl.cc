/*
 * Instantiates GDIPlusControl once for the five classes the header declares extern.
 */
#include "custom_control/GDIPlusControl.h"

template class GDIPlusControl<CButtonUI>;
template class GDIPlusControl<CHorizontalLayoutUI>;
template class GDIPlusControl<CVerticalLayoutUI>;
template class GDIPlusControl<COptionUI>;
template class GDIPlusControl<CLabelUI>;
