/*
 * Holds the two name lists that GetDifferentEnemyName picks from. Each accessor owns its list as a
 * function-local static and hands out a const reference, so callers share one copy.
 */
#include "core/Util.h"


// The list is built on the first call, and later calls return the same object. C++ guarantees that
// this initialisation happens once even when threads race for it.
const std::vector<std::string>& Util::AllBoyName() {
    // Keep the comma after each name, also at line ends: adjacent string literals merge silently,
    // so "Abel" "Adam" would become the single entry "AbelAdam" and shift each later index down by
    // one. An entry's position is its index in the random pick, from "Aaron" at 0 to "William" at
    // the end, so inserting or reordering changes which name a given draw yields.
    static const std::vector<std::string> names = {
    "Aaron", "Abel", "Adam", "Alva", "Alex", "Alan", "Albert", "Andrew", "Andy", "Angus", "Anthony", "Arthur",
    "Austin", "Ben", "Benson", "Bill", "Bob", "Brandon", "Brant", "Brent", "Brian", "Bruce", "Carl", "Cary",
    "Charles", "Chris", "Colin", "Cosmo", "Daniel", "Dennis", "Derek", "Donald", "David", "Denny", "Edgar",
    "Edward", "Edwin", "Elliott", "Elvis", "Eric", "Evan", "Francis", "Frank", "Franklin", "Fred", "Gabriel",
    "Gavin", "George", "Gino", "Glen", "Henry", "Ivan", "Isaac", "Jack", "Jackson", "Jacob", "James", "Jason",
    "Jeffery", "Jerome", "Jerry", "Jesse", "Jim", "Jimmy", "Joe", "John", "Johnny", "Joseph", "Joshua", "Justin",
    "Keith", "Ken", "Kenneth", "Kenny", "Kevin", "Lance", "Larry", "Laurent", "Lawrence", "Leander", "Lee", "Leo",
    "Leonard", "Leopold", "Loren", "Lori", "Lorin", "Luke", "Marcus", "Marcy", "Mark", "Marks", "Mars", "Martin",
    "Matthew", "Michael", "Mike", "Neil", "Nicholas", "Oliver", "Oscar", "Paul", "Patrick", "Peter", "Philip",
    "Randall", "Randolph", "Randy", "Reed", "Rex", "Richard", "Robert", "Robin", "Robinson", "Rock", "Roger",
    "Roy", "Ryan", "Sam", "Sammy", "Samuel", "Scott", "Sean", "Shawn", "Sidney", "Simon", "Solomon", "Spark",
    "Spencer", "Spike", "Stanley", "Steven", "Stephen", "Stuart", "Terence", "Terry", "Timothy", "Tommy", "Tom",
    "Thomas", "Tony", "Tyler", "Vernon", "Vincent", "Warren", "Wesley", "William",
    };
    // The reference stays valid until static objects are destroyed at program exit; a caller that
    // wants to shuffle or edit the names has to copy the vector first.
    return names;
}

// Works like AllBoyName but with a separate static, so asking for one list does not build the
// other.
const std::vector<std::string>& Util::AllGirlName() {
    // The pick draws from 0 up to the list's size, so the list must never be empty; adding or
    // removing names needs no change there, but the count stated in the header has to follow. A
    // name entered twice would be drawn twice as often. "Chris" is in both lists, so a name alone
    // does not tell which list it came from.
    static const std::vector<std::string> names = {
    "Abby", "Ada", "Ailsa", "Aimee", "Alice", "Alina", "Allison", "Amanda", "Amy", "Amber", "Andrea", "Angela",
    "Angelia", "Angelina", "Ann", "Anne", "Annie", "Anita", "Ariel", "April", "Ashley", "Aviva", "Barbara",
    "Beata", "Becky", "Blanche", "Bonnie", "Brenda", "Camille", "Candice", "Carina", "Carmen", "Carol", "Caroline",
    "Carry", "Carrie", "Cassandra", "Cassie", "Catherine", "Cathy", "Chelsea", "Charlotte", "Cherry", "Cheryl",
    "Chris", "Christine", "Christy", "Cindy", "Claudia", "Clement", "Choris", "Connie", "Constance", "Cora",
    "Corrine", "Crystal", "Daisy", "Daphne", "Darcy", "Debbie", "Deborah", "Debra", "Demi", "Diana", "Donna",
    "Doris", "Edith", "Editha", "Elaine", "Eleanor", "Elizabeth", "Ella", "Ellen", "Ellie", "Emerald", "Emily",
    "Emma", "Enid", "Elsa", "Estelle", "Esther", "Eudora", "Eva", "Eve", "Fannie", "Fiona", "Frances", "Frederica",
    "Frieda", "Gina", "Gillian", "Gladys", "Gloria", "Grace", "Greta", "Gwendolyn", "Hannah", "Helena", "Hellen",
    "Hebe", "Heidi", "Ingrid", "Ishara", "Irene", "Iris", "Ivy", "Jacqueline", "Jamie", "Jane", "Janet", "Jean",
    "Jessica", "Jessie", "Jennifer", "Jenny", "Jill", "Joan", "Joanna", "Jocelyn", "Josephine", "Josie", "Joy",
    "Joyce", "Judith", "Judy", "Julia", "Juliana", "Julie", "June", "Karen", "Karida", "Katherine", "Kate",
    "Kathy", "Katrina", "Kay", "Kelly", "Kitty", "Lareina", "Laura", "Lena", "Lydia", "Lillian", "Linda", "Lisa",
    "Liz", "Lorraine", "Louisa", "Louise", "Lucia", "Lucy", "Lucine", "Lulu", "Lynn", "Maggie", "Mamie", "Manda",
    "Mandy", "Margaret", "Mariah", "Martha", "Mary", "Matilda", "Maureen", "Mavis", "Maxine", "May", "Mayme",
    "Megan", "Melinda", "Melissa", "Molody", "Mercedes", "Meredith", "Michelle", "Milly", "Miranda", "Miriam",
    "Miya", "Molly", "Monica", "Nancy", "Natalie", "Natasha", "Nicole", "Nikita", "Nina", "Olina", "Oprah",
    "Pamela", "Paula", "Pearl", "Peggy", "Philomena", "Phoebe", "Phyllis", "Polly", "Priscilla", "Quentina",
    "Rachel", "Rebecca", "Regina", "Rita", "Rose", "Roxanne", "Ruth", "Sabrina", "Sandra", "Samantha", "Sandy",
    "Sarah", "Selma", "Selina", "Serena", "Sharon", "Sheila", "Shelley", "Shirley", "Silvia", "Sonia", "Stacy",
    "Stella", "Stephanie", "Sue", "Sunny", "Susan", "Tamara", "Tammy", "Tess", "Teresa", "Tiffany", "Tina",
    "Tracy", "Vanessa", "Vicky", "Victoria", "Vivian", "Wendy", "Winnie", "Yolanda", "Yvonne", "Zoey",
    };
    // Returned by reference to avoid copying the whole list for each pick.
    return names;
}
