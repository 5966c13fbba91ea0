#include "services/wallet.h"

#include <algorithm>
#include <limits>

namespace wallet {

int add(int balance, long long amount) {
    // An amount beyond int's range on either side already decides the result; clamped first, the
    // sum cannot overflow.
    constexpr long long kIntMax = std::numeric_limits<int>::max();
    long long sum = static_cast<long long>(fromStored(balance)) + std::clamp(amount, -kIntMax - 1, kIntMax);
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace wallet
