/*
 * Queues messages from any thread and hands them to their targets outside the lock, so that a
 * handler may post or deliver in its turn. A posted message is stamped, given a key for comparison
 * and put into a list; an index by key and a count by id are kept in step with that list under one
 * mutex. A repeat posted at the back is dropped at once, while one posted at the front only raises
 * a flag for the next duplicate removal. Owned data leaves the queue with its message and is freed
 * by message id after the lock is released.
 */
#include "core/GMessenger.h"

#include "core/GFileRef.h"
#include "core/GObjectRegistry.h"
#include "core/GStdObject.h"
#include "core/GUtils.h"
#include "core/OSThreads.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <new>
#include <string>
#include <unordered_map>

std::atomic<bool> gMessageDeliveryEnabled{true};

namespace {

const char* const kSourceFile = "GMessenger";
constexpr int32_t kLockRetries = 2000;
// Lets a pass take some of what its handlers post and still end: with 3 messages waiting it makes
// at most 103 steps.
constexpr size_t kExtraStepsPerPass = 100;
// Of these only the last one waiting is delivered.
constexpr int32_t kCoalescingIDs[] = {186, 337, 174, 302, 175, 516};

bool IsCoalescingID(int32_t messageID) {
    return std::find(std::begin(kCoalescingIDs), std::end(kCoalescingIDs), messageID) !=
           std::end(kCoalescingIDs);
}

// What MessagesEqual compares, taken when the message is queued, so that waiting messages are found
// by hashing instead of by comparing them pairwise.
enum class EDataKind : uint8_t { kNone, kPointer, kText, kPair };

// Fields that the kind does not use keep their defaults, so comparing all of them is right for
// each kind. The kind itself separates a message without data from one with data.
struct SMessageKey {
    uint32_t targetID = 0;
    int32_t messageID = 0;
    EDataKind kind = EDataKind::kNone;
    const void* pointer = nullptr;
    ObjectIDPair pair;
    std::wstring text;

    bool operator==(const SMessageKey& other) const {
        return targetID == other.targetID && messageID == other.messageID && kind == other.kind &&
               pointer == other.pointer && pair == other.pair && text == other.text;
    }
};

// Each step can be undone modulo 2^64 (the multipliers are odd), so two different inputs never
// give the same result.
uint64_t Mix(uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

struct SMessageKeyHash {
    size_t operator()(const SMessageKey& key) const {
        // Target 5 with id 38 puts 5 in the upper half and 38 in the lower. The cast to uint32_t
        // keeps a negative id from filling the upper half with ones and wiping out the target.
        uint64_t hash = Mix((uint64_t(key.targetID) << 32) | uint32_t(key.messageID));
        if (key.kind != EDataKind::kNone) {
            hash = Mix(hash ^ reinterpret_cast<uintptr_t>(key.pointer));
            hash = Mix(hash ^ ((uint64_t(key.pair.first) << 32) | key.pair.second));
            hash = Mix(hash ^ std::hash<std::wstring>()(key.text));
        }
        return size_t(hash);
    }
};

// False for a message that equals no other (data of an id that is not compared).
bool MakeKey(const SAsyncMessage& message, SMessageKey& key) {
    key.targetID = message.targetID;
    key.messageID = message.messageID;
    // Without data, target and id alone decide, whatever the id.
    if (message.data == nullptr)
        return true;
    // These cases must stay the same as those in MessagesEqual, or the queue would drop messages
    // which that function calls different.
    switch (message.messageID) {
    case 38:
    case 252:
    case 514:
        key.kind = EDataKind::kPointer;
        // The address counts, not what it points to: two messages with id 38 that name the same
        // object in separate blocks both stay.
        key.pointer = message.data;
        return true;
    case 60:
        key.kind = EDataKind::kText;
        // Copied, so that the key stays usable once the message has been moved out or its text
        // freed.
        key.text = *static_cast<const std::wstring*>(message.data);
        return true;
    case 557:
        key.kind = EDataKind::kPair;
        key.pair = *static_cast<const ObjectIDPair*>(message.data);
        return true;
    default:
        return false;
    }
}

struct SQueued {
    SAsyncMessage message;
    bool comparable = false;
    SMessageKey key;

    // The key is made from the stored message, which is declared first and so filled first. For 60
    // and 557 this reads the data, which must therefore be valid at the time of posting.
    explicit SQueued(SAsyncMessage m) : message(std::move(m)) { comparable = MakeKey(message, key); }
};

using Queue = std::list<SQueued>;

struct SMessengerState {
    SOSMutex* mutex = OSNewMutex();
    // A list, because the index holds iterators into it: they stay valid while other entries are
    // added or erased.
    Queue queue;
    // The waiting message of each key. Exact while mayHoldDuplicates is false; a front posting that
    // repeats a waiting message sets it, and the next duplicate removal rebuilds the index.
    std::unordered_map<SMessageKey, Queue::iterator, SMessageKeyHash> waiting;
    bool mayHoldDuplicates = false;
    // An id is present only while at least one message with it waits, so a lookup answers for the
    // whole queue without a walk.
    std::unordered_map<int32_t, size_t> idCounts;
};

// Made before main runs and never destroyed, so that threads still posting at exit find it.
SMessengerState& State() {
    static SMessengerState* state = new SMessengerState;
    return *state;
}
[[maybe_unused]] const bool kStateMade = (State(), true);

class StMessagingLock {
public:
    // The attempt can fail, so Held has to be asked before the shared state is touched.
    StMessagingLock() : fHeld(OSTryLockMutex(State().mutex, kLockRetries)) {}
    ~StMessagingLock() { Release(); }
    StMessagingLock(const StMessagingLock&) = delete;
    StMessagingLock& operator=(const StMessagingLock&) = delete;
    bool Held() const { return fHeld; }
    void Release() {
        // Clearing fHeld lets a caller release early without the destructor unlocking a second
        // time.
        if (fHeld)
            OSUnlockMutex(State().mutex);
        fHeld = false;
    }

private:
    bool fHeld;
};

// Messages taken off the queue whose owned data is freed once the lock is released.
using DroppedMessages = std::vector<SAsyncMessage>;

void FreeDropped(DroppedMessages& dropped) {
    for (auto& message : dropped)
        DeletePData(message);
    dropped.clear();
}

// The entry must already be in the list, since the index keeps its iterator.
void AddEntryLocked(SMessengerState& state, Queue::iterator entry) {
    ++state.idCounts[entry->message.messageID];
    if (entry->comparable && !state.mayHoldDuplicates) {
        // Posting target 7, id 186 at the back and again at the front fails here the second time.
        // From then on the index is left alone until RemoveDuplicateMessagesLocked rebuilds it.
        if (!state.waiting.emplace(entry->key, entry).second)
            state.mayHoldDuplicates = true;
    }
}

// Callers may have moved the message out already; its id is still read here to find the count, and
// the key is separate from the message.
Queue::iterator EraseLocked(SMessengerState& state, Queue::iterator entry) {
    auto count = state.idCounts.find(entry->message.messageID);
    if (--count->second == 0)
        state.idCounts.erase(count);
    // While duplicates may wait, the indexed entry with this key can be another one, so the index
    // is not touched.
    if (entry->comparable && !state.mayHoldDuplicates)
        state.waiting.erase(entry->key);
    return state.queue.erase(entry);
}

// A duplicate goes; the data it owns is freed unless the message that stays holds the same block,
// which then owns it.
void DropDuplicate(SAsyncMessage& duplicate, SAsyncMessage& kept, DroppedMessages& dropped) {
    if (!duplicate.ownsData || duplicate.data == nullptr)
        return;
    // Freeing the block here would leave the waiting message pointing at freed memory, so
    // ownership passes to it instead.
    if (duplicate.data == kept.data) {
        kept.ownsData = true;
        return;
    }
    dropped.push_back(std::move(duplicate));
}

// Of every group of equal messages only the frontmost stays; the order is kept.
void RemoveDuplicateMessagesLocked(SMessengerState& state, DroppedMessages& dropped) {
    if (!state.mayHoldDuplicates)
        return;
    state.waiting.clear();
    for (auto entry = state.queue.begin(); entry != state.queue.end();) {
        if (!entry->comparable) {
            ++entry;
            continue;
        }
        const auto found = state.waiting.emplace(entry->key, entry);
        if (found.second) {
            ++entry;
            continue;
        }
        DropDuplicate(entry->message, found.first->second->message, dropped);
        // The flag is still set during this loop, so EraseLocked leaves the index alone; otherwise
        // it would remove the key of the message that stays.
        entry = EraseLocked(state, entry);
    }
    state.mayHoldDuplicates = false;
}

SAsyncMessage Stamped(const SAsyncMessage& message, const char* sourceFile, const char* function,
                      int32_t line) {
    SAsyncMessage copy = message;
    // A message that already names its source keeps all three fields, so its first place is not
    // overwritten.
    if (copy.sourceFile.empty()) {
        copy.sourceFile = sourceFile ? sourceFile : "";
        copy.function = function ? function : "";
        copy.line = line;
    }
    return copy;
}

// Takes every waiting message with the id out of the queue, in queue order; none while delivery is
// held back, when asked to respect it.
void TakeMessagesWithID(int32_t messageID, const char* function, bool onlyWhileDelivering,
                        DroppedMessages& taken) {
    StMessagingLock lock;
    if (!lock.Held()) {
        lock.Release();
        Assert(false, kSourceFile, function, __LINE__);
        return;
    }
    if (onlyWhileDelivering && !gMessageDeliveryEnabled)
        return;
    SMessengerState& state = State();
    // The count ends the walk as soon as the last message with the id is out.
    for (auto entry = state.queue.begin();
         entry != state.queue.end() && state.idCounts.count(messageID) > 0;) {
        if (entry->message.messageID != messageID) {
            ++entry;
            continue;
        }
        taken.push_back(std::move(entry->message));
        entry = EraseLocked(state, entry);
    }
}

} // namespace

void PostAsyncMessage(const SAsyncMessage& message, const char* sourceFile, const char* function,
                      int32_t line) {
    // Built before the lock is taken, so copying the message and its text does not hold up other
    // threads.
    SQueued entry(Stamped(message, sourceFile, function, line));
    DroppedMessages dropped;
    {
        StMessagingLock lock;
        if (!lock.Held()) {
            lock.Release();
            Assert(false, kSourceFile, "PostAsyncMessage", __LINE__);
            // The poster handed the data over; it goes with the message.
            DeletePData(entry.message);
            return;
        }
        SMessengerState& state = State();
        // Makes the index exact again after front postings; the lookup below depends on it.
        RemoveDuplicateMessagesLocked(state, dropped);
        const auto found = entry.comparable ? state.waiting.find(entry.key) : state.waiting.end();
        if (found != state.waiting.end()) {
            // The message already waiting keeps its place, and the new one goes.
            DropDuplicate(entry.message, found->second->message, dropped);
        } else {
            state.queue.push_back(std::move(entry));
            AddEntryLocked(state, std::prev(state.queue.end()));
        }
    }
    FreeDropped(dropped);
}

void PostFrontAsyncMessage(const SAsyncMessage& message, const char* sourceFile, const char* function,
                           int32_t line) {
    SQueued entry(Stamped(message, sourceFile, function, line));
    StMessagingLock lock;
    if (!lock.Held()) {
        lock.Release();
        Assert(false, kSourceFile, "PostFrontAsyncMessage", __LINE__);
        DeletePData(entry.message);
        return;
    }
    SMessengerState& state = State();
    // Of two front postings the later is delivered first. A repeat posted here outlives its equal
    // further back, because duplicate removal keeps the frontmost.
    state.queue.push_front(std::move(entry));
    AddEntryLocked(state, state.queue.begin());
}

void PostAsyncMessageNoData(uint32_t targetID, int32_t messageID, const char* sourceFile,
                            const char* function, int32_t line) {
    PostAsyncMessage(SAsyncMessage(targetID, messageID), sourceFile, function, line);
}

void PostFrontAsyncMessageNoData(uint32_t targetID, int32_t messageID, const char* sourceFile,
                                 const char* function, int32_t line) {
    PostFrontAsyncMessage(SAsyncMessage(targetID, messageID), sourceFile, function, line);
}

void PostAsyncMessageToIDs(const std::vector<uint32_t>& targetIDs, int32_t messageID, const char* sourceFile,
                           const char* function, int32_t line) {
    // Each posting takes the lock by itself, so messages from other threads may land in between.
    for (const uint32_t target : targetIDs)
        PostAsyncMessageNoData(target, messageID, sourceFile, function, line);
}

void DeliverAllPendingMessages() {
    SMessengerState& state = State();
    size_t bound = kExtraStepsPerPass;
    DroppedMessages dropped;
    {
        StMessagingLock lock;
        // Without the lock the bound stays at 100 and the loop below tries again.
        if (lock.Held()) {
            RemoveDuplicateMessagesLocked(state, dropped);
            bound += state.queue.size();
        }
    }
    FreeDropped(dropped);

    for (size_t step = 0; step < bound; ++step) {
        StMessagingLock lock;
        if (!lock.Held()) {
            Trace(L"Error: Couldn't get lock while delivering messages", kSourceFile,
                  "DeliverAllPendingMessages", __LINE__);
            return;
        }
        // Asked again at each step, so a handler that switches delivery off ends the pass and the
        // rest keeps waiting.
        if (state.queue.empty() || !gMessageDeliveryEnabled)
            return;
        SAsyncMessage current = std::move(state.queue.front().message);
        EraseLocked(state, state.queue.begin());
        // A run of repeats goes as one, when no data is owned (their data pointers are not compared).
        while (!state.queue.empty() && !current.ownsData) {
            // Target and id suffice here, so of neighbours with different unowned data only the
            // first is delivered.
            const SAsyncMessage& next = state.queue.front().message;
            if (next.targetID != current.targetID || next.messageID != current.messageID || next.ownsData)
                break;
            EraseLocked(state, state.queue.begin());
        }
        // Of the coalescing ids only the last one waiting is delivered; the pass goes on.
        const bool passOver =
            IsCoalescingID(current.messageID) && state.idCounts.count(current.messageID) > 0;
        // The count ignores the target: with 186 waiting for target 3 and then for target 8, only
        // target 8 receives it. The current message has left the queue, so a handler that starts
        // another pass cannot get it twice.
        lock.Release();
        if (!passOver)
            SendMessageToID(current.targetID, current.messageID, current.data);
        // Also reached by a message passed over, whose owned data would otherwise leak. A handler
        // must not keep the pointer it was given.
        DeletePData(current);
    }
}

void ClearPendingMessagesByMatchingID(int32_t messageID) {
    DroppedMessages dropped;
    TakeMessagesWithID(messageID, "ClearPendingMessagesByMatchingID", false, dropped);
    FreeDropped(dropped);
}

void DeliverPendingMessagesByMatchingID(int32_t messageID) {
    DroppedMessages taken;
    TakeMessagesWithID(messageID, "DeliverPendingMessagesByMatchingID", true, taken);
    // All were taken out beforehand, so a message with the same id posted by a handler waits in
    // the queue and does not prolong this loop.
    for (SAsyncMessage& message : taken) {
        SendMessageToID(message.targetID, message.messageID, message.data);
        DeletePData(message);
    }
}

void ClearPendingMessages() {
    DroppedMessages dropped;
    {
        StMessagingLock lock;
        if (!lock.Held()) {
            lock.Release();
            Assert(false, kSourceFile, "ClearPendingMessages", __LINE__);
            return;
        }
        SMessengerState& state = State();
        // The switch is read before each removal, so turning it off midway leaves the remaining
        // messages waiting.
        while (!state.queue.empty() && gMessageDeliveryEnabled) {
            dropped.push_back(std::move(state.queue.front().message));
            EraseLocked(state, state.queue.begin());
        }
    }
    FreeDropped(dropped);
}

void DeleteAllPendingMessages() {
    DroppedMessages dropped;
    {
        StMessagingLock lock;
        if (!lock.Held()) {
            lock.Release();
            Assert(false, kSourceFile, "DeleteAllPendingMessages", __LINE__);
            return;
        }
        SMessengerState& state = State();
        for (auto& entry : state.queue)
            dropped.push_back(std::move(entry.message));
        // Index, counts and flag are reset together with the list, because the index would
        // otherwise hold iterators to entries that are gone.
        state.queue.clear();
        state.waiting.clear();
        state.idCounts.clear();
        state.mayHoldDuplicates = false;
    }
    FreeDropped(dropped);
}

bool IsMessageIdQueued(int32_t messageID) {
    StMessagingLock lock;
    if (!lock.Held()) {
        lock.Release();
        Assert(false, kSourceFile, "IsMessageIdQueued", __LINE__);
        return false;
    }
    // Messages held back by the delivery switch count too; one whose handler is running no longer
    // does.
    return State().idCounts.count(messageID) > 0;
}

void DeletePData(SAsyncMessage& message) {
    if (message.data == nullptr || !message.ownsData)
        return;
    void* data = message.data;
    // Set to null before freeing, so a second call on the same message does nothing.
    message.data = nullptr;
    switch (message.messageID) {
    case 38:
    case 175:
    case 252:
    case 267:
    case 514:
    // Frees the memory without running a destructor, which is why these ids may carry only
    // trivially destructible types.
    case 557:
        ::operator delete(data);
        break;
    case 40:
        delete static_cast<std::vector<uint32_t>*>(data);
        break;
    case 60:
    case 603:
        delete static_cast<std::wstring*>(data);
        break;
    case 127:
    case 288:
    case 316:
    case 317:
    case 319:
        delete static_cast<GFileRef*>(data);
        break;
    default:
        Assert(false, kSourceFile, "DeletePData", __LINE__);
        break;
    }
}

bool MessagesEqual(const SAsyncMessage* a, const SAsyncMessage* b) {
    if (a == nullptr || b == nullptr || a->targetID != b->targetID || a->messageID != b->messageID)
        return false;
    // Two messages without data are equal; one with data never equals one without.
    if (a->data == nullptr || b->data == nullptr)
        return a->data == b->data;
    switch (a->messageID) {
    case 38:
    case 252:
    case 514:
        return a->data == b->data;
    case 60:
        return *static_cast<const std::wstring*>(a->data) == *static_cast<const std::wstring*>(b->data);
    case 557:
        return *static_cast<const ObjectIDPair*>(a->data) == *static_cast<const ObjectIDPair*>(b->data);
    default:
        return false;
    }
}
