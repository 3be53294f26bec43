// A whole number of any size, zero or more, for the codes of entered
// puzzles: a few hundred bits at most, so the plainest ways of reckoning do.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace trepix {

class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    bool IsZero() const { return limbs_.empty(); }
    // The number of bits up to the highest one set; 0 for zero.
    int BitLength() const
    {
        if (limbs_.empty())
            return 0;
        int bits = 32 * static_cast<int>(limbs_.size() - 1);
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1)
            ++bits;
        return bits;
    }
    bool Bit(int at) const
    {
        const auto limb = static_cast<std::size_t>(at / 32);
        return limb < limbs_.size() && (limbs_[limb] >> (at % 32) & 1u) != 0;
    }
    // The lowest bits, as a number; at most 64 of them.
    std::uint64_t Low64() const
    {
        std::uint64_t value = 0;
        for (std::size_t i = std::min<std::size_t>(limbs_.size(), 2); i-- > 0;)
            value = value << 32 | limbs_[i];
        return value;
    }

    // this = this * factor + add
    void MulAdd(std::uint32_t factor, std::uint32_t add)
    {
        std::uint64_t carry = add;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        Trim();
    }
    // this = this / divisor; returns the remainder. divisor > 0.
    std::uint32_t DivMod(std::uint32_t divisor)
    {
        std::uint64_t rest = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t part = rest << 32 | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(part / divisor);
            rest = part % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(rest);
    }
    BigNumber& operator+=(const BigNumber& other)
    {
        if (limbs_.size() < other.limbs_.size())
            limbs_.resize(other.limbs_.size(), 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint64_t sum = std::uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }
    // this -= other, where other <= this.
    BigNumber& operator-=(const BigNumber& other)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference =
                std::int64_t{limbs_[i]} - (i < other.limbs_.size() ? other.limbs_[i] : 0) - borrow;
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0)
                difference += std::int64_t{1} << 32;
            limbs_[i] = static_cast<std::uint32_t>(difference);
        }
        Trim();
        return *this;
    }
    // this = this << bits | low, where low < 2^bits.
    void ShiftInBits(int bits, const BigNumber& low)
    {
        for (int i = 0; i < bits; ++i)
            MulAdd(2, 0);
        *this += low;
    }
    // The lowest bits as a number of their own, shifted out of this.
    BigNumber ShiftOutBits(int bits)
    {
        BigNumber low;
        for (int i = bits; i-- > 0;)
            low.MulAdd(2, Bit(i) ? 1 : 0);
        for (int i = 0; i < bits && !IsZero(); ++i)
            DivMod(2);
        return low;
    }

    friend bool operator==(const BigNumber&, const BigNumber&) = default;
    friend bool operator<(const BigNumber& a, const BigNumber& b)
    {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() < b.limbs_.size();
        return std::lexicographical_compare(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin(), b.limbs_.rend());
    }
    friend bool operator<=(const BigNumber& a, const BigNumber& b) { return !(b < a); }

private:
    void Trim()
    {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;  // lowest first, no zero at the top
};

}  // namespace trepix
