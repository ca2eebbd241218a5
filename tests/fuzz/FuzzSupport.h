#pragma once
// Installs the fuzz run's assertion handler and message-box responder; call first in every target.
void FuzzSetUpOnce();
