/*
 * Registers the dialog's button component under its full dotted name.
 */
#include "Scripts/Ads/Admob/ATT/CloseAttDialog.h"

#include "engine/content/ComponentRegistry.h"

XE_COMPONENT(Trevalo::Scripts::Ads::Admob::ATT::CloseAttDialog, "Trevalo.Scripts.Ads.Admob.ATT.CloseAttDialog")
