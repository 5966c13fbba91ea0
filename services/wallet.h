// The coin wallet's arithmetic: a balance is never negative and additions saturate, whatever the
// store holds.
#pragma once

namespace wallet {

// The balance after adding amount (which may be negative): at least 0, at most the largest int.
int add(int balance, long long amount);
// A balance as read from the store: a negative one counts as 0.
inline int fromStored(int stored) { return stored < 0 ? 0 : stored; }

}  // namespace wallet
