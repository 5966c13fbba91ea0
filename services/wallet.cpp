#include "services/wallet.h"

#include <algorithm>
#include <limits>

namespace wallet {

int add(int balance, long long amount) {
    long long sum = static_cast<long long>(fromStored(balance)) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace wallet
