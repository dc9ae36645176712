/*
 * Explicitly instantiates SkiaControl for the fifteen host classes the header declares extern, so
 * other files link to these definitions. A host class added to the header's list needs its line
 * here as well.
 */
#include "custom_control/SkiaControl.h"

template class SkiaControl<CControlUI>;
template class SkiaControl<CEditUI>;
template class SkiaControl<CRichEditUI>;
template class SkiaControl<CHorizontalLayoutUI>;
template class SkiaControl<CVerticalLayoutUI>;
template class SkiaControl<CContainerUI>;
template class SkiaControl<COptionUI>;
template class SkiaControl<CLabelUI>;
template class SkiaControl<CListHeaderUI>;
template class SkiaControl<CComboUI>;
template class SkiaControl<CTextUI>;
template class SkiaControl<CTabLayoutUI>;
template class SkiaControl<CProgressUI>;
template class SkiaControl<CListUI>;
template class SkiaControl<CListContainerElementUI>;
