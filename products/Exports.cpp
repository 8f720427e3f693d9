#include "products/TF_Produtos.h"

#define ORBELAN_EXPORT extern "C" __attribute__((visibility("default")))

// `application` carries nothing the library reads.
ORBELAN_EXPORT void Ex_F_Produtos(void* application, bool modal)
{
    orbelan::products::Ex_F_Produtos(modal);
}
