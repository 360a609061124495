// Compiled on its own by the layering tests, with the include roots of one
// layer and VELK_HEADER naming one header: the headers of the layers below
// must be found, those of the layers above must not.
#include VELK_HEADER
